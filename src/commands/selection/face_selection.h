// The surface form of the node and element selection commands: the script
// selection becomes the selected elements on the outer surface (element
// mode, "r") or the nodes of those faces (node mode, "n"), on every exposed
// face or on one local face. 8-node hexahedra (faces 1..6) and 4-node
// quadrilaterals (edges 1..4).
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::commands {

// What the line asks for: the face limit (6 hexahedra, 4 quadrilaterals, 0
// neither), the face number to pass (10 every face; negative in node mode)
// and the refusal, empty when the line is accepted. Rewrites item 2 "surface"
// as "face"; writes nothing.
struct FaceSelection {
  int face_limit = 0;
  int face = 10;
  bool node_mode = false;
  std::string error;  // without the "エラー " / "Error " in front
};
FaceSelection read_face_selection(Session& s, int i);

// The command on line i: the refusal as an error, or the surface routine of
// the element commands.
void Set_esel_face(Session& s, int i);

}  // namespace kv::commands
