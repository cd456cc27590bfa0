/*
 * Switches the script window between single, continuous and slot 6 mode, and handles the quit
 * counter, the stop buttons and the translation of the memo. Renzoku_c sets the mode flags in the
 * script state together with the panel flags in the editor state, and may load slot 1 through
 * Kirikae_macro_f2.
 */
#include "editor/run_modes.h"

#include "common/editor_state.h"
#include "common/waits.h"
#include "editor/memo_lines.h"
#include "editor/script_files.h"
#include "model/path_names.h"
#include "model/text.h"
#include "model/waits.h"
#include "run/run_start.h"
#include "run/script_paths.h"
#include "script/output_plan.h"
#include "script/translate.h"
#include "solver/marker.h"
#include "session/session.h"

namespace kv::editor {
namespace {

const std::string& slot(const Session& s, int k) { return s.script.script_slot[static_cast<std::size_t>(k)]; }

// Sets the flags together so that at most one mode is on; lowered_mode_panel reads the mode back
// from them.
void set_look(Session& s, int mode) {
  script::ScriptState& st = s.script;
  st.tandoku = mode == 1;
  st.renzoku = mode == 3;
  st.tandoku_post = mode == 6;
  st.routine_slot6_mode = mode == 6;
}

}  // namespace

int lowered_mode_panel(const Session& s) {
  if (s.script.tandoku_post) return 6;
  if (s.script.renzoku) return 3;
  return 1;
}

void Renzoku_c(Session& s, int ren) {
  EditorState& ed = s.editor;
  ed.memo_bg_cyan = false;
  ed.continuous_panels_lowered = false;
  ed.prepost_panel_shown = false;

  // With -1, slot 2 checked and continuous chosen last, the call goes on as 3. The flags cleared
  // above are set again by the branch that applies.
  if (ren == -1 && ed.macro_checked[2] && ed.continuous_chosen_last) ren = 3;
  if (ed.macro_checked[2] && model::lower_copy(model::Aname(slot(s, 2)).substr(0, 7)) != "prepost")
    ed.continuous_panels_shown = true;

  if (ren == 3) {
    // The choice is remembered even when slots 2 to 6 are empty; the mode itself changes only if
    // one of them holds a path.
    ed.continuous_chosen_last = true;
    bool any = false;
    for (int k = 2; k <= 6; ++k) any = any || slot(s, k).size() >= 2;
    if (any) {
      set_look(s, 3);
      ed.continuous_panels_lowered = true;
    }
  }
  if (ren == 1 || ren == -1) {
    // A -1 that arrives here with slot 2 checked leaves the mode flags alone, because single mode
    // is then already the last choice.
    if (ren == 1 || !ed.macro_checked[2]) {
      set_look(s, 1);
      ed.continuous_chosen_last = false;
    }
    if (ren == 1 && slot(s, 1).size() >= 3 && slot(s, 1) != s.script.cur_script && script::is_script_file(s, slot(s, 1)))
      Kirikae_macro_f2(s, 1);
    // Leaving slot 6 needs a script to go to, so this happens only if slot 1 is a script file. The
    // mode is set again because the -1 case may have skipped it above.
    if (!slot(s, 6).empty() && s.script.cur_script == slot(s, 6) && script::is_script_file(s, slot(s, 1))) {
      Kirikae_macro_f2(s, 1);
      set_look(s, 1);
    }
  }
  if (ren == 6 && slot(s, 6).size() >= 3) {
    set_look(s, 6);
    ed.prepost_panel_shown = true;
    ed.memo_bg_cyan = true;
  }
}

void quit_combo_change(Session& s, int item) {
  s.script.quit_combo_item = item;
  s.editor.quit_1kt_shown = item == 1;
  script::set_karix(s);
}

// The first call only reveals the counter by choosing item 1; later calls step it while it is
// shown.
void quit_up(Session& s) {
  if (s.editor.quit_1kt_shown) {
    script::quit_up_doun(s, 1);
    return;
  }
  quit_combo_change(s, 1);
}

void quit_down(Session& s) { script::quit_up_doun(s, -1); }

namespace {

void stop_request(Session& s) {
  solver::Teisi_Push(s, true);
  s.app.stop_flag = true;
  s.output.save_flag[0] = false;
  s.model.resort_faces = true;
  s.script.busy = false;
}

}  // namespace

void teisi_click(Session& s) {
  // Exactly 100 nodes is still too few here, whereas kinkyuu_click also stops such a model when
  // Button4 is not shown.
  if (s.model.node_count > 100) stop_request(s);
}

bool kinkyuu_click(Session& s, bool button4_shown) {
  // A small model whose tentative build is offered: the main window is only tidied.
  if (s.model.node_count <= 100 && button4_shown) return false;
  stop_request(s);
  s.status.solver_banner_shown = false;
  return true;
}

void translate_eng_click(Session& s) {
  if (!app::yes_click(s, s.app.eng_mode ? "Translate to English ?" : "英語に変換します　良いですか？")) return;
  EditorState& ed = s.editor;
  auto& memo = s.script.memo_macro;
  // The number prefixes go first, so the translation gets the bare script text, and the flag is
  // cleared to match.
  if (ed.line_numbers_shown) {
    for (std::string& line : memo) line.erase(0, number_prefix_length(line));
    ed.line_numbers_shown = false;
  }
  script::translate_english(s, memo);
  s.script.script_modified = false;
  memo_macro_selset_form2(s);
}

}  // namespace kv::editor
