#include "flows/magnet_check.h"

#include "formats/stl/stl_reader.h"
#include "heat/magnet_case.h"
#include "main_window/main_form.h"
#include "main_window/window_calls.h"
#include "selection/set_display.h"
#include "session/session.h"
#include "solver/solver_files.h"

namespace kv::app {

void define_stl(Session& s, const std::string& data) {
  heat::MagnetCase c;
  if (!heat::read_magnet_case(s, data, c)) return;
  const bool done = heat::build_magnet_case(s, c, import::read_STLX);
  selection::list_sets(s);
  if (!done) return;
  // The panel shows the settings file but keeps the file it saves to.
  show_magnet_case_settings(s);
  s.script.display = solver::read_lines(s, data);
  s.status.status_bar4_panel0 = data;
  check_magnet_case(s, true);

}

}  // namespace kv::app
