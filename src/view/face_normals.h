// The solid-direction display: per shown hexahedron an arrow from the centre
// of its bottom face (nodes 1-4) to the centre of its top face (nodes 5-8).
#pragma once

namespace kv {
struct Session;
}

namespace kv::view {

class ElementView;

// Draws the axes and the arrows into v.BakBMP at the screen points the last
// view transform left (no depth order: hidden solids get theirs too) and
// shows the picture.
void byouga_men_vec(Session& s, ElementView& v);

}  // namespace kv::view
