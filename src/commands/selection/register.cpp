/*
 * Enters the selection commands in the script's handler table, so that callers reach them through
 * the table rather than by direct call. Commands go in under a Handler key, and helpers with
 * argument lists of their own go into the typed slots of t.selection. No selection changes here.
 */
#include "commands/selection/register.h"

#include "commands/selection/array_selection.h"
#include "commands/selection/elem_select.h"
#include "commands/selection/element_n.h"
#include "commands/selection/face_selection.h"
#include "commands/selection/line_distance.h"
#include "commands/selection/nearest_node.h"
#include "commands/selection/node_select.h"
#include "commands/selection/result_choice.h"
#include "commands/selection/set_select.h"
#include "commands/selection/tolerance.h"
#include "session/session.h"

namespace kv::commands {

using script::Handler;
using script::plain;

void register_selection_handlers(script::HandlerTable& t) {
  t.add(Handler::Set_esel_new, plain<Set_esel_new>);
  t.add(Handler::Set_esel_face, plain<Set_esel_face>);
  t.add(Handler::Set_nsel, plain<Set_nsel>);
  t.add(Handler::Set_nsel_Post, plain<Set_nsel_Post>);
  t.add(Handler::Set_kyoyou, plain<Set_kyoyou>);
  // Set_NEset_from_2 returns nothing, so the lambda supplies the result by handing back the i it
  // was given.
  t.add(Handler::Set_NEset_from_2, [](Session& s, int i, int ib) {
    Set_NEset_from_2(s, i, ib);
    return i;
  });
  t.selection.setten_sel_near = [](Session& s, int i, int amb, int idou, int jun_ban, double x, double y, double z) {
    return setten_sel_near(s, i, amb, idou, jun_ban, x, y, z);
  };
  // These functions go in unwrapped, so each signature has to stay callable through its slot's
  // type.
  t.selection.set_nsel_nkyori = set_nsel_nkyori;
  t.selection.elem_sel_near = elem_sel_near;
  t.selection.elem_type_check = elem_type_check;
  t.selection.element_n = element_n;
  t.selection.nsel_to_Hairetu = nsel_to_Hairetu;
  t.selection.esel_to_Hairetu = esel_to_Hairetu;
  t.selection.Hairetu_to_nsel = Hairetu_to_nsel;
}

}  // namespace kv::commands
