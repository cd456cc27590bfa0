/*
 * Runs a clicked example from the help window as a provisional script. ListBox4Click loads the
 * item and sorts out entries that are only for reading; kani_jikkou then takes the script from
 * slot 1, resets the editor and shell state around it and starts Kari_jikkou.
 */
#include "shell/help_examples.h"

#include "common/editor_state.h"
#include "common/heat_state.h"
#include "common/prepost_state.h"
#include "editor/run_modes.h"
#include "editor/script_files.h"
#include "help/help_window.h"
#include "main_window/window_calls.h"
#include "model/path_names.h"
#include "model/text.h"
#include "platform/gcc12.h"
#include "script/info_state.h"
#include "shell/captions.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "shell/startup_scripts.h"

namespace kv::app {

void ListBox4Click(Session& s) {
  help::HelpWindow& h = s.part<help::HelpWindow>();
  help::listbox4_set(s);
  const std::string item = help::selected_text(h, 3);
  // Compares the first three letters in lower case, so an item such as "Rules" gives "rul" and is
  // shown but not run.
  const std::string p3 = model::lower_copy(item).substr(0, 3);
  if (!item.empty() && !h.help_folder[0].empty() && p3 != "abo" && p3 != "rul") {
    s.prepost.shown = false;
    editor::Renzoku_c(s, 1);
    kani_jikkou(s);
  }
}

void kani_jikkou(Session& s) {
  help::HelpWindow& h = s.part<help::HelpWindow>();
  script::ScriptState& st = s.script;
  // Runs only if the loaded text begins with "!" and the list is marked; otherwise the function
  // just enables the list again at its end.
  if (!st.busy && !window_busy(s) && h.list_top.line(0).starts_with("!") && h.list4_marked) {
    st.script_modified = false;
    s.app.settings.move_steps[0] = 0;
    KV_GCC12_FALSE_RESTRICT(s.info.script_num = "0";)
    h.list4_enabled = false;
    st.cur_script = st.script_slot[1];
    s.heat.boiler.data_file.clear();
    caption_set(s);
    // Slots 2 to 7 are emptied so that no earlier script stays beside the example in slot 1; the
    // size test guards a shorter slot table.
    for (std::size_t k = 2; k <= 7 && k < st.script_slot.size(); ++k) st.script_slot[k].clear();
    editor::EditorState& ed = s.editor;
    ed.save2_enabled = ed.save1_enabled = ed.save_btn_enabled = true;
    editor::Edit_max_set(s);
    ed.macrok_enabled[1] = true;
    ed.macro_checked[1] = ed.macrok_checked[1] = true;
    st.cur_slot = 1;
    const std::string name = model::Aname(st.cur_script);
    show_file_status(s, (s.app.eng_mode ? " Temporary Executing of " : " 仮実行スクリプト（サンプル）   ") + name);
    s.app.stop_flag = false;
    st.kari_mode = false;
    editor::Kirikae_macro_f2(s, 1);
    Kari_jikkou(s);
  }
  h.list4_enabled = true;
}

}  // namespace kv::app
