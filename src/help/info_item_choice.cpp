/*
 * Stores a chosen result item in the post panel's state and sets its values while the main window
 * is marked busy.
 */
#include "help/info_item_choice.h"

#include "commands/selection/selection_state.h"
#include "common/window_asks.h"
#include "results/post_panel_play.h"
#include "results/value_setters.h"
#include "selection/info_export.h"
#include "session/session.h"

namespace kv::help {

void post_koumoku_choose(Session& s, const std::string& item) {
  const bool found = app::ask_main_window(s, &app::WindowAsks::window_busy);
  // The panel's own item-change handler stays out.
  app::ask_main_window(s, &app::WindowAsks::set_busy, true);
  auto& box = s.sel.post;
  // Stored before n_atai_set and bunpu_on, which are not passed the item and get only the session
  // and a constant.
  box.info_item = box.post_item = box.result_name = item;
  results::n_atai_set(s, 6);
  results::bunpu_on(s, false);
  s.part<selection::InfoWindow>().warning_shown = false;
  app::ask_main_window(s, &app::WindowAsks::set_busy, found);
}

}  // namespace kv::help
