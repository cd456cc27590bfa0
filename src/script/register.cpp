/*
 * Fills the handler table it is given, pairing each command identifier with the function that
 * carries it out; functions that need only the session and line go through the plain adapter.
 */
#include "script/register.h"

#include "script/arrays.h"
#include "script/draw_command.h"
#include "script/param_file.h"
#include "script/parameters.h"
#include "script/variables.h"
#include "script/version.h"
#include "session/session.h"

namespace kv::script {

void register_script_handlers(HandlerTable& t) {
  t.add(Handler::Set_hensuu, plain<Set_hensuu>);
  t.add(Handler::Set_jyousuu, plain<Set_jyousuu>);
  // Set_Combob also needs the group, so it gets its own wrapper, which hands back the line number
  // it received.
  t.add(Handler::Set_Combob, [](Session& s, int i, int group) { Set_Combob(s, i, group); return i; });
  t.add(Handler::Set_Tikan, plain<Set_Tikan>);
  t.add(Handler::Define_param, plain<Define_param>);
  t.add(Handler::Set_Hairetu_define, plain<Set_Hairetu_define>);
  t.add(Handler::Set_Hairetu, plain<Set_Hairetu>);
  t.add(Handler::Set_Hairetu_narabi, plain<Set_Hairetu_narabi>);
  t.add(Handler::Set_version, plain<Set_version>);
  t.add(Handler::torikomi, plain<torikomi>);
  t.add(Handler::Set_Byouga, plain<Set_Byouga>);
}

}  // namespace kv::script
