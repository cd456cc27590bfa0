// Captions of the standard-view buttons, their labels and menu items in the
// interface language, set before a start-up script runs.
#pragma once

namespace kv {
struct Session;
}

namespace kv::script {

// Button captions and labels of the view panel, the view names taken from
// them, the main window's view menu items and its emergency-save item; the
// Y axis vertical again.
void set_y_shoki(Session& s);

// The designed caption of standard-view button b (1 front .. 6 bottom).
const char* standard_view_caption(int b, bool english);

}  // namespace kv::script
