/*
 * Applies one script line of selection settings to the session. Permission is settled before
 * anything is stored, so a refused line changes nothing. Setting a tolerance or a scale leaves a
 * nonzero tol_set_mark, which makes later lines ask for item 2.
 */
#include "commands/selection/tolerance.h"

#include <algorithm>
#include <string>

#include "commands/node/node_rows.h"
#include "commands/selection/selection_state.h"
#include "common/window_asks.h"
#include "model/numbers.h"
#include "model/view_transform.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

namespace {

bool begins_temp(const Session& s, int k) { return item_lower(s, k).rfind("temp", 0) == 0; }

}  // namespace

void Set_kyoyou(Session& s, int i) {
  const auto& tok = s.script.line_tok;
  SelectionState& sel = s.sel;
  const bool en = s.app.eng_mode;

  // The mark is read before this line sets it: the first setting always passes.
  int level = 1;
  // A literal "2" skips the check and leaves level at 1, so the mark becomes 1; an item of 3 on a
  // repeated setting gives mark 3.
  if (tok[2] != "2" && sel.tol_set_mark != 0) {
    level = item_int(s, i, 2);
    if (level <= 1) {
      script::Write_Message(s, i, en ? "Error  error. duplication of setting tolerance is not permitted. if do. please set 2 at second Input "
                                     : "エラー　　選択許容値は、一度しか設定できません。　　（二度設定を行う場合、許容値の次に、2を入力願います）");
      return;
    }
  }
  const int mark = std::clamp(level, 0, 255);

  if (!tok[1].empty()) {
    sel.sel_tol = item_real(s, i, 1);
    sel.tol_set_mark = mark;
  }
  // The prefix is tested first so that a "temp" word is not read as a number.
  if (begins_temp(s, 3)) {
    sel.result_carry = true;
  } else if (!tok[3].empty()) {
    sel.dim_scale = item_real(s, i, 3);
    sel.tol_set_mark = mark;
  }
  std::string note;
  if (begins_temp(s, 4)) {
    sel.result_carry = true;
  } else if (!tok[4].empty()) {
    const int compat = item_int(s, i, 4);
    app::ask_main_window(s, &app::WindowAsks::set_compat_level, compat);
    note = en ? "    Compatibility set to " + std::to_string(compat) : "    互換レベルを、" + std::to_string(compat) + "　と設定しました";
  }

  // The message reports the stored values, including one this line left empty and so unchanged.
  const std::string tol = model::number_text(sel.sel_tol), scale = model::number_text(sel.dim_scale);
  script::Write_Message(s, i, (en ? "Tolerance has set to " + tol + " .   Scale has set to " + scale + " ."
                                  : "座標による選択時の許容値(トレランス)設定を、" + tol + "　としました。　寸法倍率を" + scale + "　と設定しました") +
                                  note);
}

}  // namespace kv::commands
