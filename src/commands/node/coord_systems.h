// The coordinate-system commands: back to the global system, cylindrical and
// spherical systems (numbered and kept for drawing), and the two settings of
// the next node fill.
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// Each reads its items from line_tok of script line i.
void Set_Tuujyou(Session& s, int i);   // global system
void Set_Entou_2(Session& s, int i);   // cylindrical system (angles stored negated)
void Set_Entou(Session& s, int i);     // the old cylindrical command (angles as given)
void Set_kyuu(Session& s, int i);      // spherical system
void Define_short(Session& s, int i);  // cylindrical fills the shorter way round
void Set_Hokan_Z(Session& s, int i);   // the one axis the next fill writes

}  // namespace kv::commands
