// The draw command of a script ("描画", "draw..."): view scale, focus and
// angles, the display of the selected nodes or elements, and a JPEG of the
// view. The drawing itself goes through ViewPanelState::hooks.
#pragma once

namespace kv {
struct Session;
}

namespace kv::script {

// Executes the draw command of script line i; reports through Write_Message.
void Set_Byouga(Session& s, int i);

}  // namespace kv::script
