#include "main_window/info_item_choice.h"

#include "commands/selection/selection_state.h"
#include "main_window/main_window_state.h"
#include "results/post_panel_play.h"
#include "results/value_setters.h"
#include "selection/info_export.h"
#include "shell/session.h"

namespace kv::app {

void post_koumoku_choose(Session& s, const std::string& item) {
  const bool found = s.win.form.busy;
  s.win.form.busy = true;  // the panel's own item-change handler stays out
  auto& box = s.sel.post;
  box.info_item = box.post_item = box.result_name = item;
  results::n_atai_set(s, 6);
  results::bunpu_on(s, false);
  s.part<selection::InfoWindow>().warning_shown = false;
  s.win.form.busy = found;
}

}  // namespace kv::app
