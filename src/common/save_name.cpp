/*
 * Cuts the saved-data name at its last dot and appends kaku, which must therefore bring its own
 * dot.
 */
#include "common/save_name.h"

#include <string>

#include "script/info_state.h"
#include "platform/paths.h"
#include "common/window_asks.h"
#include "session/session.h"

namespace kv::app {

void edit_save_set(Session& s, std::string_view kaku) {
  auto& w = s.info;
  if (!platform::is_absolute_path(w.edit_save)) return;
  const std::size_t n = w.edit_save.size();
  std::size_t dot = std::string::npos;
  // Searching from the end makes the last dot win: for the 8-byte C:\a.rst it stops at i = 5,
  // giving dot = 4.
  for (std::size_t i = n; i > 0 && i + 6 > n; --i)
    if (w.edit_save[i - 1] == '.') {
      dot = i - 1;
      break;
    }
  if (dot == std::string::npos) return;
  w.edit_save = w.edit_save.substr(0, dot) + std::string(kaku);
  if (ask_main_window(s, &WindowAsks::param_restore_checked)) w.edit_kaku = std::string(kaku);
  w.edit_kaku_beside_save = true;
}

}  // namespace kv::app
