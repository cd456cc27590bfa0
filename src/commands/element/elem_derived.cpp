/*
 * Binds handler ids to the element conversion functions, so that a script line reaches them
 * through the table. Functions of the form void (Session&, int), such as elem_copy_quad_tri, go in
 * through the plain template, while Set_Elem_Copy_solid_solid already has a form the table takes.
 */
#include "commands/element/elem_derived.h"

#include "commands/element/elem_quad.h"
#include "commands/element/elem_regroup.h"
#include "commands/element/elem_shell_solid.h"
#include "commands/element/elem_skin.h"
#include "commands/element/elem_solid_shell.h"

namespace kv::commands {

namespace {

// Needed because the conversion uses the handler's third argument; i is handed back unchanged.
int hexa_quad(Session& s, int i, int ke) {
  elem_copy_hexa_quad(s, i, ke);
  return i;
}

}  // namespace

void register_derived_element_handlers(script::HandlerTable& t) {
  using script::Handler;
  using script::plain;
  t.add(Handler::Set_Elem_Copy_solid_shell, plain<Set_Elem_Copy_solid_shell>);
  t.add(Handler::set_elemcopy_nodeshell, plain<set_elemcopy_nodeshell>);
  t.add(Handler::Set_Elem_Copy_shell_solid, Set_Elem_Copy_shell_solid);
  t.add(Handler::Set_Elem_Copy_solid_solid, Set_Elem_Copy_solid_solid);
  t.add(Handler::elem_copy_hexa_quad, hexa_quad);
  t.add(Handler::elem_copy_quad_tri, plain<elem_copy_quad_tri>);
  // The cast fixes the signature, so the template argument stays unambiguous if the name is
  // overloaded.
  t.add(Handler::elem_copy_quad_bar, plain<static_cast<void (*)(Session&, int)>(elem_copy_quad_bar)>);
}

}  // namespace kv::commands
