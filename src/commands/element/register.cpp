
/*
 * Connects the element commands to the script's handler table, one entry per command identifier.
 * The session's table is passed in and filled in place; nothing is run here. The derived-element
 * commands are added last by their own function, into the same table.
 */
#include "session/session.h"
#include "commands/element/cover.h"
#include "commands/element/elem_attr.h"
#include "commands/element/elem_check.h"
#include "commands/element/elem_copy.h"
#include "commands/element/elem_define.h"
#include "commands/element/elem_delete.h"
#include "commands/element/elem_derived.h"
#include "commands/element/elem_overlap.h"
#include "commands/element/elem_reorder.h"
#include "commands/element/hexa_bars.h"
#include "commands/element/hole_walls.h"
#include "commands/element/pipe.h"
#include "commands/element/register.h"
#include "commands/element/second_order.h"
#include "model/faces.h"

namespace kv::commands {

using script::Handler;
using script::plain;

void register_element_handlers(script::HandlerTable& t) {
  // This command takes no argument after the line number and returns nothing, so it goes through
  // plain, while handlers such as set_pipe take a third argument, return the line and are added
  // directly.
  t.add(Handler::elem_copy_hexa_bar, plain<commands::elem_copy_hexa_bar>);
  t.add(Handler::Set_Elem, Set_Elem);
  t.add(Handler::Set_Elem_Pro, Set_Elem_Pro);
  t.add(Handler::set_elem_reorder, set_elem_reorder);
  t.add(Handler::Set_elem_order, Set_elem_order);
  t.add(Handler::Set_Elem_Copy, Set_Elem_Copy);
  t.add(Handler::Set_Elem_Copys, Set_Elem_Copys);
  t.add(Handler::Set_Elem_Copy_eshift, Set_Elem_Copy_eshift);
  t.add(Handler::Set_ec_bunkatu, Set_ec_bunkatu);
  t.add(Handler::Set_R_Cover, Set_R_Cover);
  t.add(Handler::set_pipe, set_pipe);
  t.add(Handler::set_elem_del, set_elem_del);
  t.add(Handler::Set_Node_Del, Set_Node_Del);
  t.add(Handler::Set_Elem_Shell_Merge, Set_Elem_Shell_Merge);
  t.add(Handler::Check_kakudo, Check_kakudo);
  t.add(Handler::niji_sakusei, niji_sakusei);
  t.add(Handler::Npick_wa, Npick_wa);
  register_derived_element_handlers(t);
}

}  // namespace kv::commands
