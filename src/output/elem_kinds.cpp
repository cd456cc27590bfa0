/*
 * Scans the first column of the element table for the values 4 and 8 and sets the session's mark
 * to one of three colours; a model with neither keeps the colour it had.
 */
#include "output/elem_kinds.h"

#include "model/waits.h"
#include "session/session.h"

namespace kv::output {

bool elem_node_hozon(Session& s, int /*caller*/) {
  const model::ModelStore& m = s.model;
  bool four = false, eight = false;
  for (int e = 1; e <= m.elem_count && !(four && eight); ++e) {
    const int k = m.elem_node[static_cast<std::size_t>(e)][0];
    four = four || k == 4;
    eight = eight || k == 8;
  }
  ElemKindMark& mark = s.part<ElemKindMark>();
  if (four && eight) mark.colour = model::RColor(255, 155, 255);
  else if (four) mark.colour = model::RColor(255, 255, 165);
  else if (eight) mark.colour = model::RColor(185, 225, 255);
  return true;
}

}  // namespace kv::output
