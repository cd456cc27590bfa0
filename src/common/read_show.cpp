/*
 * Routes a reader's text and progress reports into the session's status record; both callbacks
 * capture st by reference, so it must outlive them.
 */
#include "common/read_show.h"

#include "session/session.h"

namespace kv::app {

ReadShow status_show(StatusState& st) {
  ReadShow show;
  show.line = [&st](ShowLine l, const std::string& text) {
    (l == ShowLine::Main ? st.status_bar1_panel0 : l == ShowLine::Step ? st.status_bar3_panel0 : st.status_bar3_panel1) = text;
  };
  show.progress = [&st](bool on) { st.progress_shown = on; };
  return show;
}

}  // namespace kv::app
