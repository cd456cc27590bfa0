// The run-slot panel inside the main window: its width budget from the
// right-hand panels, its full layout, and its two panels' places.
#pragma once

namespace kv {
struct Session;
}

namespace kv::app {

// The full layout with the main window's places as inputs, then the two
// panels' sizes and visibility into the places and the data-source panel above them.
void slot_panel_layout(Session& s);

}  // namespace kv::app
